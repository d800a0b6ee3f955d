#pragma once

#include <QChar>
#include <QString>

namespace orvia {

// The two-letter code of a column's data type number: 1 BO, 2 NB, 3 NI,
// 4 NL, 5 NC, 6 NS, 7 ND, 8 DD, 10 TT, 11 LL, 12 MM, 15 GG, 202 TT, any
// other ZZ.
QString CodiceTipo(qint16 typeNumber);

// The letter the fitting looks at: the second letter of a type code.
QChar typeLetter(const QString &typeCode);

} // namespace orvia
