#include "db/TextList.h"

#include <algorithm>
#include <cstring>

namespace orvia::db {

QString TextList::at(qsizetype index) const
{
    if (std::binary_search(m_nulls.begin(), m_nulls.end(), index))
        return {};
    const qsizetype start = index == 0 ? 0 : m_ends.at(index - 1);
    return QString::fromUtf8(m_utf8.constData() + start, m_ends.at(index) - start);
}

QStringList TextList::toList() const
{
    QStringList texts;
    texts.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        texts.append(at(i));
    return texts;
}

void TextList::appendUtf8(const char *chars, qsizetype bytes)
{
    // Grown and copied into directly: appending through QByteArray's
    // general insertion costs several times the copy of a day text.
    const qsizetype start = m_utf8.size();
    m_utf8.resize(start + bytes);
    std::memcpy(m_utf8.data() + start, chars, size_t(bytes));
    m_ends.append(m_utf8.size());
}

void TextList::append(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    appendUtf8(utf8.constData(), utf8.size());
}

void TextList::appendNull()
{
    m_nulls.append(size());
    m_ends.append(m_utf8.size());
}

} // namespace orvia::db
