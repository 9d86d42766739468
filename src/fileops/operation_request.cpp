/*
 * Holds one shared OperationRequest, created on first use, living until exit.
 */
#include "fileops/operation_request.h"

OperationRequest& AktuelleOperation() {
    static OperationRequest anfrage;
    return anfrage;
}
