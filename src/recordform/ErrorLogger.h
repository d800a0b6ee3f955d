#pragma once

#include <QString>
#include <exception>

namespace orvia {

struct AppContext;

// The number and description a caught failure is logged and shown with.
struct ErrorInfo
{
    long number = 0;
    QString description;
};
ErrorInfo errorInfo(const std::exception &error);

// A data window's `ScriviLogErrore`: appends a six-line record to the
// window's error file `Errori\Err<window>.txt` (making the folder and its
// marker `Errori\LogErr.Log` when missing), shows the background window's
// error image and writes the error summary to its message line. Nothing in
// it ever fails towards the caller.
class ErrorLogger
{
public:
    ErrorLogger(AppContext &context, QString windowName);

    // The label (the handler's name and, as a rule, one blank), the error's
    // number and its description.
    void ScriviLogErrore(const QString &label, long number, const QString &description);
    // The same for a caught failure: a database error gives its number and
    // description, a file error 75 and its message, anything else 0.
    void ScriviLogErrore(const QString &label, const std::exception &error);

    // "Errori/Err<window>.txt" in the program folder.
    QString errorFilePath() const;

    // `mnuLog_Click`: opens the error file in the text viewer, or tells that
    // no error has been recorded yet.
    void showErrorFile();

private:
    AppContext &m_context;
    QString m_windowName;
};

} // namespace orvia
