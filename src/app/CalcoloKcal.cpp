/*
 * Computes a daily energy need from sex, weight, height and age, and the multiplier of the
 * heaviest ticked activity box; the two are used together as a product.
 */
#include "app/CalcoloKcal.h"

namespace orvia::CalcoloKcal {

double fabbisogno(Sesso sesso, double pesoKg, double altezzaCm, double etaAnni)
{
    const double base = 10.0 * pesoKg + 6.25 * altezzaCm - 5.0 * etaAnni;
    switch (sesso) {
    case Sesso::Maschio:
        return base + 5.0;
    case Sesso::Femmina:
        return base - 161.0;
    case Sesso::Nessuno:
        break;
    }
    return 0.0;
}

double fattoreAttivita(const std::array<bool, 4> &spuntate)
{
    double factor = 1.0;
    // Later boxes overwrite earlier ones, so with boxes 0 and 2 ticked the factor is 1.725.
    for (std::size_t i = 0; i < spuntate.size(); ++i) {
        if (spuntate[i])
            factor = FattoriAttivita[i];
    }
    return factor;
}

} // namespace orvia::CalcoloKcal
