#pragma once

#include <QString>

namespace orvia {

struct AppContext;

// The change journal of the background window and the set-up window: the
// window's own source file recorded under today's header, a journal that
// cannot be read or written passed over in silence.
void registraModificaFinestra(AppContext &ctx, const QString &windowName);

} // namespace orvia
