#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace orvia {

// What the data layer asks of the application shell above it: the main
// window's database path panel and its loading, and the error logger of the
// data form. The shell fills it in; tests record through it.
struct ShellLink
{
    // Writes the path into panel 1 of the main window's second status bar,
    // loading the main window unseen when it is not loaded yet.
    std::function<void(const QString &path)> scriviPercorsoDatabase;
    // Loads the main window unseen when it is not loaded yet (its open-file
    // dialog is about to be used).
    std::function<void()> caricaMenu;
    // The error logger of the named window (`ScriviLogErrore`): the
    // procedure label and the failure.
    std::function<void(const QString &windowName, const QString &label, const std::exception &error)>
        scriviLogErrore;
};

} // namespace orvia
