#pragma once

namespace orvia::test {

// Folder and file permissions do not bind root, and CI runs the tests as root.
// A test of a refused permission starts with
//     if (ranAsUnprivilegedUser()) return;
// In a process that permissions do not bind, this runs the current test again
// in a process of its own as the user `nobody` (through setpriv, with a
// scratch home of its own), records that run's outcome here and returns true:
// the body must not run here. Where `nobody` cannot reach the test binary or
// the sources (a clone in a private folder), the run keeps this user but
// drops every capability, which binds it to the permission bits all the same.
// In a process that permissions bind it returns false and the body runs here.
// The run has a minute: one that has not ended by then is stopped and the
// test fails, showing what it printed first and last.
bool ranAsUnprivilegedUser();

} // namespace orvia::test
