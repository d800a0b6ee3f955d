#include "db/Error.h"

namespace orvia::db {

Error::Error(long number, const QString &description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}

} // namespace orvia::db
