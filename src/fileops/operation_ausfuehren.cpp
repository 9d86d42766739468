#include "fileops/operation_ausfuehren.h"

#include "fileops/operation_request.h"

std::function<OperationsAusgang(OperationRequest&)>& OperationAusfuehrenHaken() {
    static std::function<OperationsAusgang(OperationRequest&)> haken;
    return haken;
}

OperationsAusgang OperationAusfuehren(HauptForm& /*form*/) {
    if (OperationAusfuehrenHaken())
        return OperationAusfuehrenHaken()(AktuelleOperation());
    // The progress window is not there yet: nothing runs.
    return OperationsAusgang::Abgelehnt;
}
