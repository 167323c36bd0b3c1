#pragma once

class QObject;

namespace tamrik {

class ApiMutation;
class ModalDialog;

// Keeps a dialog from being dismissed while its write is in flight: Escape, a press on the
// backdrop, "Close" and "Cancel" do nothing until the write has finished.
void holdOpenWhilePending(ModalDialog &dialog, ApiMutation &mutation);

} // namespace tamrik
