#pragma once

namespace orvia {

struct AppContext;
class Menu;

// Joins the main window's menu commands to the windows and writers of the
// other subsystems: each command is enabled once its window exists.
void collegaComandi(Menu &menu, AppContext &ctx);

} // namespace orvia
