/*
 * Registers the seven object references of a row by name; it has no logic of its own, and
 * ListNewsController::Build reads them from each new row.
 */
#include "online/ListNewsElementsControllers.h"

SG_REGISTER(ListNewsElementsControllers) {
    r.Field("task_title", &ListNewsElementsControllers::task_title);
    r.Field("task_mabda", &ListNewsElementsControllers::task_mabda);
    r.Field("task_maghsad", &ListNewsElementsControllers::task_maghsad);
    r.Field("task_date", &ListNewsElementsControllers::task_date);
    r.Field("Lock", &ListNewsElementsControllers::Lock);
    r.Field("img_flag", &ListNewsElementsControllers::img_flag);
    r.Field("qu", &ListNewsElementsControllers::qu);
}
