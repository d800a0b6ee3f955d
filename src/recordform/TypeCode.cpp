/*
 * Maps a column's numeric data type to a two-letter code through a fixed switch. Numbers 10 and
 * 202 both give TT, and any number not listed gives ZZ. typeLetter then takes the second character
 * of such a code.
 */
#include "recordform/TypeCode.h"

namespace orvia {

QString CodiceTipo(qint16 typeNumber)
{
    switch (typeNumber) {
    case 1: return QStringLiteral("BO");
    case 2: return QStringLiteral("NB");
    case 3: return QStringLiteral("NI");
    case 4: return QStringLiteral("NL");
    case 5: return QStringLiteral("NC");
    case 6: return QStringLiteral("NS");
    case 7: return QStringLiteral("ND");
    case 8: return QStringLiteral("DD");
    case 10: return QStringLiteral("TT");
    case 11: return QStringLiteral("LL");
    case 12: return QStringLiteral("MM");
    case 15: return QStringLiteral("GG");
    case 202: return QStringLiteral("TT");
    default: return QStringLiteral("ZZ");
    }
}

QChar typeLetter(const QString &typeCode)
{
    // A code shorter than two characters yields a null QChar rather than reading past its end.
    return typeCode.size() >= 2 ? typeCode.at(1) : QChar();
}

} // namespace orvia
