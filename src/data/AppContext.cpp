#include "data/AppContext.h"

#include "platform/Formats.h"

namespace orvia {

std::optional<double> AppContext::kcalGiornaliere(int member) const
{
    return platform::Formats::parseNumber(member == 2 ? KcalGiornaliere2 : KcalGiornaliere1);
}

} // namespace orvia
