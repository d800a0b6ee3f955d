#pragma once

#include "platform/Form.h"

#include <QPointer>
#include <functional>
#include <map>
#include <typeindex>

namespace orvia::platform {

// The registry of windows, one object per window class: the object is made
// at the first reference and loaded then ("loaded unseen"); while loaded,
// references return it as it is; after an unload the next reference loads the
// same object again. Windows get their context through the factory:
//     forms.ref<FrmPeso>([&] { return new FrmPeso(ctx); });
// or a factory registered once: forms.registerFactory<FrmPeso>(...);
// forms.ref<FrmPeso>().
class Forms
{
public:
    Forms() = default;
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    template<class T>
    void registerFactory(std::function<T *()> factory)
    {
        m_factories[typeid(T)] = [factory]() -> Form * { return factory(); };
    }

    // The loaded window, made and loaded when needed, by the registered factory.
    template<class T>
    T &ref()
    {
        return static_cast<T &>(refForm(typeid(T), {}));
    }
    // The same, made by this factory when the object does not exist yet.
    template<class T, class Factory>
    T &ref(Factory &&factory)
    {
        return static_cast<T &>(refForm(typeid(T), [&]() -> Form * { return factory(); }));
    }

    // References the window and shows it modally; answers exec()'s result
    // (Rejected when its load already closed it).
    template<class T>
    int showModal()
    {
        return execForm(ref<T>());
    }
    template<class T, class Factory>
    int showModal(Factory &&factory)
    {
        return execForm(ref<T>(std::forward<Factory>(factory)));
    }

    template<class T>
    bool isLoaded() const
    {
        Form *form = existingForm(typeid(T));
        return form && form->isFormLoaded();
    }
    // The window object whether loaded or not, without making or loading it.
    template<class T>
    T *existing() const
    {
        return static_cast<T *>(existingForm(typeid(T)));
    }

    // Unloads every loaded window, newest first.
    void unloadAll();

private:
    Form &refForm(std::type_index type, const std::function<Form *()> &factory);
    Form *existingForm(std::type_index type) const;
    static int execForm(Form &form);

    std::map<std::type_index, std::function<Form *()>> m_factories;
    std::map<std::type_index, QPointer<Form>> m_forms;
    std::vector<std::type_index> m_order;
};

} // namespace orvia::platform
