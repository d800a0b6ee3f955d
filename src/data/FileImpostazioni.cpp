/*
 * Writes the settings files under INI. creaCartellaIni makes the folder together with its style
 * file. righeGestioneRete builds the text of the paths file, which leggiPercorsi and GestioneRete
 * read back by line number, and unisciPercorso joins the folder and file name for it.
 */
#include "data/FileImpostazioni.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace orvia::FileImpostazioni {

void creaCartellaIni(const platform::ProgramFolder &folder)
{
    // An existing INI folder returns at once, so SDIForm.ini is written only when the folder is
    // created here.
    if (folder.exists(platform::ProgramFolder::Ini))
        return;
    folder.ensureFolder(platform::ProgramFolder::Ini);
    platform::TextFile::writeLines(folder.path(SdiForm),
                                   {QStringLiteral("[Stile]"), QStringLiteral("StileMenu = 0")});
}

QString unisciPercorso(const QString &folderPath, const QString &fileName)
{
    // "C:/Dati" gives "C:/Dati/a.db"; "C:/" gives "C:/a.db".
    if (folderPath.endsWith(u'/'))
        return folderPath + fileName;
    return folderPath + u'/' + fileName;
}

QStringList righeGestioneRete(const QString &folderPath, const QString &fileName)
{
    const QString hashes(53, u'#');
    return {
        QStringLiteral("[Gestione database]"),
        QString(),
        QStringLiteral("[Gestione database Aziendale]"),
        unisciPercorso(folderPath, fileName),
        fileName,
        QString(),
        hashes,
        QStringLiteral("Se non si riesce ad avere la connessione con il database selezionato"),
        QStringLiteral("1) Eseguire Mdac_Typ.exe"),
        QStringLiteral("2) Provare a togliere uno dei due slasc che appaiono nell'indirizzo.."),
        QStringLiteral(R"(   esempio: da e:\\Collegato\Rete correggi in e:\Collegato\Rete )"),
        QStringLiteral("   e salva il file GestioneRete.ini"),
        QStringLiteral("3) Installare l'ultimo aggiornamento delle librerie di supporto richieste dalla procedura"),
        hashes,
    };
}

} // namespace orvia::FileImpostazioni
