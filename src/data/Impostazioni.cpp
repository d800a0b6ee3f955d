/*
 * Reads the installer's INI file into an Impostazioni once. leggi starts from the defaults and
 * replaces a field only when testo finds a non-blank value, so a missing file, an unreadable one
 * or a blank key leaves the default.
 */
#include "data/Impostazioni.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace orvia {

namespace {

// A value with an unquoted comma comes back as a list: joined again, so
// "a@x.it, b@y.it" stays two addresses.
QString testo(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).trimmed();
    return value.toString().trimmed();
}

void leggiSePresente(const QSettings &settings, const QString &key, QString &target)
{
    const QString value = testo(settings, key);
    // A blank value keeps the field's default; for example, an empty external calculator key
    // leaves the default page address.
    if (!value.isEmpty())
        target = value;
}

} // namespace

Impostazioni Impostazioni::leggi(const platform::ProgramFolder &folder)
{
    Impostazioni result;
    const QString path = folder.path(Percorso);
    // With no file there, the defaults are returned and no file is created.
    if (!QFileInfo(path).isFile())
        return result;
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return result;
    leggiSePresente(settings, ChiavePosta, result.indirizzoPosta);
    leggiSePresente(settings, ChiaveCalcoloEsterno, result.indirizzoCalcoloEsterno);
    leggiSePresente(settings, ChiaveCalcolatrice, result.programmaCalcolatrice);
    return result;
}

} // namespace orvia
