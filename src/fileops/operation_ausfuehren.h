#pragma once

#include <functional>

class BefehlsFenster;
struct OperationRequest;

// How a request to the progress window ended.
enum class OperationsAusgang {
    Abgelehnt, // the preparation refused (a question answered No, a folder to encode, ...):
               // nothing was written, the dialog ends as if cancelled
    Gelaufen,  // the job ran to its end or was cancelled by the user
};

// Runs anfrage in the progress window: loads it (the preparation by kind, which may refuse), then
// shows it modally; the job runs on its first activation and the window closes itself when the
// job has ended. The run's outcome (cancelled, readError) is left in anfrage. The caller
// refreshes the panes.
OperationsAusgang OperationAusfuehren(BefehlsFenster& form, OperationRequest& anfrage);

// Test hook: while set, OperationAusfuehren hands the request to it instead of opening the window.
std::function<OperationsAusgang(OperationRequest&)>& OperationAusfuehrenHaken();
