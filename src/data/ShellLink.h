#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace orvia {

// What the data layer asks of the application shell above it: the main
// window's database path panel and its loading, and the maintenance tools of
// the data form (notes file). The shell fills it in; tests record through it.
struct ShellLink
{
    // Writes the path into panel 1 of the main window's second status bar,
    // loading the main window unseen when it is not loaded yet.
    std::function<void(const QString &path)> scriviPercorsoDatabase;
    // Loads the main window unseen when it is not loaded yet (its open-file
    // dialog is about to be used).
    std::function<void()> caricaMenu;
    // Opens the notes file of the named window; `window` is the caller.
    std::function<void(QWidget *window, const QString &windowName)> apriNote;
};

} // namespace orvia
