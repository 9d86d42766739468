#include "fileops/operation_ausfuehren.h"

#include "fileops/fortschritt_anzeige.h"
#include "fileops/operation_request.h"
#include "shell/modal_anzeige.h"

std::function<OperationsAusgang(OperationRequest&)>& OperationAusfuehrenHaken() {
    static std::function<OperationsAusgang(OperationRequest&)> haken;
    return haken;
}

OperationsAusgang OperationAusfuehren(BefehlsFenster& form, OperationRequest& anfrage) {
    if (OperationAusfuehrenHaken())
        return OperationAusfuehrenHaken()(anfrage);
    FortSchrittAnzeige anzeige(&form, anfrage);
    if (!anzeige.laden())
        return OperationsAusgang::Abgelehnt;
    // Returns when the job has ended: the window closes itself after its first activation.
    ModalZeigen(anzeige);
    return OperationsAusgang::Gelaufen;
}
