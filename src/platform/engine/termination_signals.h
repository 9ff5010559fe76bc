// Termination signals (SIGTERM, SIGINT) end the engine's run the way closing its window does: the
// signal only asks for Engine::Quit(), which the next frame's event phase carries out, so the run
// returns, the scopes end, the last saves are written and the program exits normally.
// A second signal, once the first has been taken, ends the process at once (a stuck shutdown can
// still be interrupted). Not for tests' engines: the handlers are process-wide.
// Depends on the engine core and the C library's signals.
#pragma once

namespace pv {

class Engine;

// Installs the handlers and the engine's hook that quits once a signal has come.
void QuitOnTerminationSignals(Engine& engine);

}  // namespace pv
