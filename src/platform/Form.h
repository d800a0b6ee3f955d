#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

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
    ~Form() override;

    bool isFormLoaded() const { return m_loaded; }
    // Loads the window when it is not loaded (Forms calls this at a reference).
    void load();
    // Unloads a loaded window without asking formQueryUnload.
    void unload();

    void done(int result) override;

    // The boxes tellAfterEvent holds back and has not shown yet, in every
    // window, one entry naming its window (objectName) for each. A window
    // destroyed before its box could be shown leaves its entry: that box
    // was never shown.
    static QStringList boxesWaiting();
    // Forgets every entry of boxesWaiting(), counting afresh from here.
    static void forgetBoxesWaiting();

protected:
    // The window's load work, at every load.
    virtual void formLoad() {}
    // Asked before a close unloads the window; false keeps it open.
    virtual bool formQueryUnload() { return true; }
    // The window's unload work.
    virtual void formUnload() {}

    // A box that storing what the user typed or chose raised, shown once the
    // key, shortcut, click or menu event that led to the store has been
    // handled: never inside the handling of the menu bar, a popup, a shortcut
    // or a key, whose state a box's own event loop would change under them.
    // One action, one box: while one waits, no other is added, and the keys
    // and clicks meant for the window are dropped, as the box shown at once
    // would drop them. The focus then goes to `focus` when the window still
    // shows. What the store does (kept, dropped, the command stopped) is
    // decided at once; only the box waits.
    void tellAfterEvent(std::function<void()> box, QWidget *focus = nullptr);
    // The owner of a box: the window while it shows, else none (the box then
    // sits over the window the user is in).
    QWidget *boxOwner();
    // After a store refused because another program changed or deleted what
    // it wrote since the window showed it: the window shows what the file
    // holds now (showFile), once the event at hand is over, since a move or
    // a command may still be working on what it shows. Once for one action;
    // nothing when the window has closed meanwhile.
    void showFileAfterEvent();
    // The window's data read again and shown as the file holds it.
    virtual void showFile() {}

    void closeEvent(QCloseEvent *event) override;
    // A menu bar in the window's layout gives the keys back to the window
    // once a menu of it is left (MenuBarKeys).
    void showEvent(QShowEvent *event) override;

private:
    bool m_loaded = false;
    bool m_unloading = false;
    // A box of tellAfterEvent waits for the event at hand to end.
    bool m_tellPending = false;
    // showFile waits for the event at hand to end.
    bool m_showFilePending = false;
};

} // namespace orvia::platform
