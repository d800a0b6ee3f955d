#pragma once

#include <QString>
#include <QStringList>

namespace orvia::platform {
class ProgramFolder;
}

// The settings files under INI that the set-up window and start-up own.
namespace orvia::FileImpostazioni {

inline const QString GestioneRete = QStringLiteral("INI/GestioneRete.INI");
inline const QString NetServer = QStringLiteral("INI/NetServer.ini");
inline const QString Report = QStringLiteral("INI/Report.ini");
inline const QString SdiForm = QStringLiteral("INI/SDIForm.ini");
inline const QString GestOdbc = QStringLiteral("INI/GestOdbc.ini");
inline const QString GestNetOdbc = QStringLiteral("INI/GestNetOdbc.ini");

// Creates the INI folder when it is missing, and then, only then, writes the
// style file INI/SDIForm.ini. Throws platform::FileError.
void creaCartellaIni(const platform::ProgramFolder &folder);

// The 14 lines of INI/GestioneRete.INI for the main database `fileName` in
// `folderPath` (line 4 joins them with one separator, also at the root).
QStringList righeGestioneRete(const QString &folderPath, const QString &fileName);

// Folder and file name joined by one "/" (none added after a root "/").
QString unisciPercorso(const QString &folderPath, const QString &fileName);

} // namespace orvia::FileImpostazioni
