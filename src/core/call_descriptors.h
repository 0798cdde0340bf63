// The descriptors that a call of the engine holds open, so that a process forked while a call
// runs can let go of its copies of them (a copy of a folder's descriptor would hold the
// folder's lock, a copy of a pipe's end would keep its reader waiting, as long as the copy
// lives).
#pragma once

namespace vgo {

// Held after it is opened; dropped before it is closed, so that a process forked in between
// never takes another file opened under the same number for one of the call's.
void Hold_Call_Descriptor(int fd) noexcept;
void Drop_Call_Descriptor(int fd) noexcept;
// Closes every descriptor held, in a child forked while a call ran: only what a child may do
// before it execs (a close per descriptor, nothing allocated).
void Close_Call_Descriptors() noexcept;

}  // namespace vgo
