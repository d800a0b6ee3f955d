#pragma once

#include <QString>

namespace orvia {

// The course a meal is asked for in the menu generation window: at most one
// per meal, or none (the meal then draws from every "menu" dish but the side
// dishes and breads).
enum class Course {
    None,
    PiattoUnico,
    PaninoPizza,
    PastaMinestra,
    Pesce,
    Carne,
};

enum class Meal {
    Lunch,
    Dinner,
};

// The code of a course in the settings file: lunch "8", "1", "2", "3", "7",
// dinner "9", "4", "5", "6", "11"; "0" when no course is ticked.
QString courseCode(Meal meal, Course course);
// The course a code stands for, compared as text; any other text ("0", " 8",
// a lunch code on the dinner line) is no course.
Course courseFromCode(Meal meal, const QString &code);

// The `Categoria` of the course's dishes in `Sostituisci` ("Carne",
// "Piatto unico", ...); empty for None.
QString courseCategory(Course course);
// The caption of the course box ("Piatto Unico", "Panino\Pizza", ...).
QString courseCaption(Course course);

} // namespace orvia
