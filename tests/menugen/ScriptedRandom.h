#pragma once

#include "menugen/RandomSource.h"

#include <QList>

namespace orvia {

// Draws the given numbers in turn, over and over; 0 when given none.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(QList<double> values = {})
        : m_values(std::move(values))
    {
    }

    double next() override
    {
        ++drawn;
        if (m_values.isEmpty())
            return 0;
        return m_values[(drawn - 1) % m_values.size()];
    }

    int drawn = 0;

private:
    QList<double> m_values;
};

} // namespace orvia
