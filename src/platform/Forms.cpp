/*
 * Keeps one window object per class. refForm makes the object on first use, through the given
 * factory or else the registered one, records its type in creation order, and calls load on every
 * reference. The destructor deletes the windows in reverse of that order, and unloadAll unloads
 * them in the same reverse order.
 */
#include "platform/Forms.h"

#include <stdexcept>
#include <string>

namespace orvia::platform {

Forms::~Forms()
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        delete m_forms[*it].data();
}

Form &Forms::refForm(std::type_index type, const std::function<Form *()> &factory)
{
    Form *form = existingForm(type);
    if (!form) {
        if (factory) {
            form = factory();
        } else {
            const auto registered = m_factories.find(type);
            if (registered == m_factories.end())
                throw std::logic_error(std::string("no factory registered for window ") + type.name());
            form = registered->second();
        }
        // A type already in the map keeps its first place in m_order even when a new object
        // replaces it, so the type is never listed twice.
        if (m_forms.find(type) == m_forms.end())
            m_order.push_back(type);
        m_forms[type] = form;
    }
    form->load();
    return *form;
}

Form *Forms::existingForm(std::type_index type) const
{
    const auto found = m_forms.find(type);
    return found == m_forms.end() ? nullptr : found->second.data();
}

int Forms::execForm(Form &form)
{
    if (!form.isFormLoaded())
        return QDialog::Rejected;
    return form.exec();
}

void Forms::unloadAll()
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        if (Form *form = existingForm(*it))
            form->unload();
    }
}

} // namespace orvia::platform
