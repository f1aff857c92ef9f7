#pragma once
// Removing a link itself, for callers that hold a UTF-16 path (the tools'
// std::filesystem paths) as well as for platform::RemoveLink.
namespace platform {

// Removes the link (a junction, a symbolic link: a reparse point) at path
// itself, never anything it leads to. False when path is not a link, or when
// the system cannot remove the link alone: Wine opens what a Unix symbolic
// link leads to, and there the link stays.
bool RemoveLinkAt(const wchar_t* path);

} // namespace platform
