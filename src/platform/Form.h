#pragma once

#include <QDialog>

namespace orvia::platform {

class Forms;

// A window loaded and unloaded while its object lives: Forms creates it at its
// first reference and loads it then; closing it (done, accept, reject, close)
// unloads it, hiding it but keeping the object and its state fields, and the
// next reference loads it again.
class Form : public QDialog
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);

    bool isFormLoaded() const { return m_loaded; }
    // Loads the window when it is not loaded (Forms calls this at a reference).
    void load();
    // Unloads a loaded window without asking formQueryUnload.
    void unload();

    void done(int result) override;

protected:
    // The window's load work, at every load.
    virtual void formLoad() {}
    // Asked before a close unloads the window; false keeps it open.
    virtual bool formQueryUnload() { return true; }
    // The window's unload work.
    virtual void formUnload() {}

    void closeEvent(QCloseEvent *event) override;

private:
    bool m_loaded = false;
    bool m_unloading = false;
};

} // namespace orvia::platform
