#pragma once

#include <array>
#include <cstddef>

// The daily energy need of a person by the Mifflin-St Jeor equation.
namespace orvia::CalcoloKcal {

enum class Sesso { Maschio, Femmina, Nessuno };

// 10 w + 6.25 h - 5 a + 5 for a man, - 161 for a woman; 0 with no sex chosen.
double fabbisogno(Sesso sesso, double pesoKg, double altezzaCm, double etaAnni);

// The factors of the four activity boxes, lightest first.
inline constexpr std::array<double, 4> FattoriAttivita{1.375, 1.55, 1.725, 1.9};

// The factor of the heaviest ticked activity, or 1 when none is ticked.
double fattoreAttivita(const std::array<bool, 4> &spuntate);

} // namespace orvia::CalcoloKcal
