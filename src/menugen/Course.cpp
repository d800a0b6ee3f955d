/*
 * Maps each Course to its settings-file code for lunch and for dinner, the Categoria of its dishes
 * and its box caption, all from one five-row table scanned in order. Course::None has no row, so
 * it gives the code "0" or an empty text.
 */
#include "menugen/Course.h"

#include <array>

namespace orvia {

namespace {

struct CourseInfo
{
    Course course;
    const char *lunchCode;
    const char *dinnerCode;
    const char *category;
    const char *caption;
};

constexpr std::array<CourseInfo, 5> courses{{
    {Course::PiattoUnico, "8", "9", "Piatto unico", "Piatto Unico"},
    {Course::PaninoPizza, "1", "4", "Panino - Pizza", "Panino\\Pizza"},
    {Course::PastaMinestra, "2", "5", "Pasta - Minestra", "Pasta \\ Minestra"},
    {Course::Pesce, "3", "6", "Pesce", "Pesce"},
    {Course::Carne, "7", "11", "Carne", "Carne"},
}};

// Answers nullptr for Course::None, the only value without a row.
const CourseInfo *info(Course course)
{
    for (const auto &c : courses) {
        if (c.course == course)
            return &c;
    }
    return nullptr;
}

const char *code(const CourseInfo &c, Meal meal)
{
    return meal == Meal::Lunch ? c.lunchCode : c.dinnerCode;
}

} // namespace

QString courseCode(Meal meal, Course course)
{
    const CourseInfo *c = info(course);
    // For example, (Dinner, Carne) gives "11" and (Lunch, None) gives "0".
    return c ? QString::fromLatin1(code(*c, meal)) : QStringLiteral("0");
}

Course courseFromCode(Meal meal, const QString &text)
{
    for (const auto &c : courses) {
        // The texts must match exactly: " 8", "08", or the dinner code "11" on the lunch line all
        // give None.
        if (text == QLatin1String(code(c, meal)))
            return c.course;
    }
    return Course::None;
}

QString courseCategory(Course course)
{
    const CourseInfo *c = info(course);
    return c ? QString::fromLatin1(c->category) : QString();
}

QString courseCaption(Course course)
{
    const CourseInfo *c = info(course);
    return c ? QString::fromLatin1(c->caption) : QString();
}

} // namespace orvia
