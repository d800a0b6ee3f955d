#pragma once

#include <QString>

namespace orvia::platform {

// The program folder: every path the program reads or writes hangs off it.
// Existing files and folders are found without regard to letter case, so a
// "documenti" made by someone else is used, never doubled by a "Documenti".
class ProgramFolder
{
public:
    // The one spelling of each folder the program creates.
    static inline const QString Ini = QStringLiteral("INI");
    static inline const QString Documenti = QStringLiteral("Documenti");
    static inline const QString Errori = QStringLiteral("Errori");
    static inline const QString Testi = QStringLiteral("TESTI");
    static inline const QString Html = QStringLiteral("HTML");
    static inline const QString Picture = QStringLiteral("Picture");

    explicit ProgramFolder(QString root);

    const QString &root() const { return m_root; }

    // Absolute path of a relative one ("INI/GestioneRete.INI", "ini\\x.txt",
    // "Cont.log"); "/" and "\\" both separate. Each component that exists in
    // any letter case takes the existing spelling; a missing one takes the
    // canonical folder spelling above when it names one of those folders,
    // else the spelling given.
    QString path(const QString &relative) const;

    // Creates the folder (and its parents) unless it exists in any letter
    // case; returns its absolute path. Throws FileError with the path and the
    // reason when it cannot be created or a file stands in its place.
    QString ensureFolder(const QString &name) const;

    bool exists(const QString &relative) const;

    // ~/.local/share/orvia.
    static QString productionRoot();

private:
    QString m_root;
};

} // namespace orvia::platform
