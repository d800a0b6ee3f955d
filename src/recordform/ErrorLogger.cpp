/*
 * Turns a caught failure into a number and a text, then logs it: each ScriviLogErrore call makes
 * sure the Errori folder and its marker exist, appends the six ErrorRecord lines to the window's
 * error file and then updates the background window. showErrorFile opens that file, or shows a
 * notice when none exists.
 */
#include "recordform/ErrorLogger.h"

#include "data/AppContext.h"
#include "db/Error.h"
#include "platform/FileError.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"
#include "recordform/ErrorRecord.h"

namespace orvia {

ErrorInfo errorInfo(const std::exception &error)
{
    // db::Error is tried before FileError; any other exception gives 0 with its what() text read
    // as local 8-bit.
    if (const auto *dbError = dynamic_cast<const db::Error *>(&error))
        return {dbError->number(), dbError->description()};
    if (const auto *fileError = dynamic_cast<const platform::FileError *>(&error))
        return {75, fileError->message()};
    return {0, QString::fromLocal8Bit(error.what())};
}

ErrorLogger::ErrorLogger(AppContext &context, QString windowName)
    : m_context(context), m_windowName(std::move(windowName))
{
}

QString ErrorLogger::errorFilePath() const
{
    return m_context.services.folder.path(QStringLiteral("Errori/Err") + m_windowName + QStringLiteral(".txt"));
}

void ErrorLogger::ScriviLogErrore(const QString &label, long number, const QString &description)
{
    const platform::ProgramFolder &folder = m_context.services.folder;
    // The marker and the record sit in separate try blocks, so a failure of one does not skip the
    // other, and neither reaches the caller.
    try {
        if (!folder.exists(QStringLiteral("Errori/LogErr.Log"))) {
            folder.ensureFolder(platform::ProgramFolder::Errori);
            platform::TextFile::writeLines(folder.path(QStringLiteral("Errori/LogErr.Log")), {QStringLiteral("Log")});
        }
    } catch (const std::exception &) {
        // A marker that cannot be written leaves the record to be tried alone.
    }
    try {
        platform::TextFile::appendLines(
            errorFilePath(),
            errorRecordLines(m_context.services.clock.now(), label, errorText(number, description)));
    } catch (const std::exception &) {
        // The image and the message line still tell that something failed.
    }
    // Reached even when both writes failed; the summary goes to the message line first, then the
    // description.
    m_context.sfondo.setErrorImageVisible(true);
    m_context.sfondo.setMessageLine(errorSummary(label, number));
    m_context.sfondo.setMessageLine(description);
}

void ErrorLogger::ScriviLogErrore(const QString &label, const std::exception &error)
{
    const ErrorInfo info = errorInfo(error);
    ScriviLogErrore(label, info.number, info.description);
}

void ErrorLogger::showErrorFile()
{
    const QString path = errorFilePath();
    // Existence is checked on the relative name that errorFilePath turns into the full path.
    if (m_context.services.folder.exists(QStringLiteral("Errori/Err") + m_windowName + QStringLiteral(".txt"))) {
        platform::openOrTell(m_context.services.launcher, m_context.services.dialogs, path, platform::OpenAs::Text);
        return;
    }
    platform::ExtendedBoxSpec box;
    box.title = QStringLiteral("Procedura ancora Esente da Errori");
    box.text = QStringLiteral("Non ci sono Errori-Procedura da segnalare!!");
    box.captions = {QStringLiteral("OK!")};
    box.icon = 18;
    m_context.sfondo.msgBoxEx(box);
}

} // namespace orvia
