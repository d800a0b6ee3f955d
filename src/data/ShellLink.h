#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace orvia {

// What the data layer asks of the application shell above it: the main
// window's database path panel and its loading, the error logger of the
// data form and the change journal. The shell fills it in; tests record
// through it.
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
    // The change journal (`RegistraFileModificato`) for the named window's
    // own source file; its failures are passed over.
    std::function<void(const QString &windowName)> registraFileModificato;
};

} // namespace orvia
