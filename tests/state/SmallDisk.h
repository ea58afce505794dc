#pragma once
// A full disk, made on purpose: runs a piece of a test in a child process in which a folder is a file
// system of a few kilobytes (a tmpfs mounted in a mount namespace of the child's own, so that no other
// process ever sees it and it vanishes with the child). A save into that folder runs out of space as
// on a full disk, with the system's own error (ENOSPC).
//
// The child needs the right to mount: root, or a user namespace of its own where the system allows
// one. Where neither is allowed, onSmallDisk returns nothing and the test skips.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ostrel::test {

// Runs `body` in a child process in which `folder` (an empty folder) is a file system of `bytes`
// bytes, and returns the lines the body returned. The body must not use the test framework's checks:
// the parent checks the lines. Nothing when the machine does not let the child mount a file system.
std::optional<QStringList> onSmallDisk(const QString& folder, long bytes,
                                       const std::function<QStringList()>& body);

} // namespace ostrel::test
