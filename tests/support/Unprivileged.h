#pragma once

namespace orvia::test {

// Folder and file permissions do not bind root, and CI runs the tests as root.
// A test of a refused permission starts with
//     if (ranAsUnprivilegedUser()) return;
// As root, this runs the current test again in a process of its own as the
// user `nobody` (through setpriv, with a scratch home of its own), records
// that run's outcome here and returns true: the body must not run as root.
// As any other user it returns false and the body runs in this process.
bool ranAsUnprivilegedUser();

} // namespace orvia::test
