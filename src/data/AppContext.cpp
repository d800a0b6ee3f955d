/*
 * Shows windows modally through an optional test hook and reads a member's kcal target as a
 * number.
 */
#include "data/AppContext.h"

#include "platform/Formats.h"

namespace orvia {

int AppContext::showModal(platform::Form &form)
{
    if (!form.isFormLoaded())
        return QDialog::Rejected;
    if (mostraModale)
        return mostraModale(form);
    return form.exec();
}

std::optional<double> AppContext::kcalGiornaliere(int member) const
{
    // Any member but 2 reads member 1.
    return platform::Formats::parseNumber(member == 2 ? KcalGiornaliere2 : KcalGiornaliere1);
}

} // namespace orvia
