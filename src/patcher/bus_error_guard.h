// Reading a mapped file whose end another program has cut off raises SIGBUS
// where the lost bytes are touched. The guard turns that into a failure that
// the caller reports, instead of the end of the program.
#pragma once

namespace patcher {

// Runs `body` and returns true, or false when a bus error broke it off. The
// body is left by a jump then, so it must hold nothing that needs destroying
// and must not be inside the allocator or any lock at that point; touching
// mapped bytes is all it may be doing.
bool RunCatchingBusErrors(void (*body)(void* context), void* context);

template <typename TBody>
bool RunCatchingBusErrors(TBody& body) {
  return RunCatchingBusErrors([](void* context) { (*static_cast<TBody*>(context))(); }, &body);
}

}  // namespace patcher
