/* The public header compiles as plain C and its records have the sizes callers rely on. */
#include "controls/morvagdi.h"

#include <stddef.h>

_Static_assert(sizeof(MorvaGdiRect) == 16, "rectangle: four 32-bit integers");
_Static_assert(offsetof(MorvaDibFactor, factor) == 8, "factor after two integers");
_Static_assert(sizeof(MorvaImageListRecord) == 16, "image list record");
_Static_assert(MORVA_WM_COMMAND == 0x0111, "WM_COMMAND");

/* Every export is declared with the expected shape (sizeof does not reference the symbol). */
#define MORVAGDI_COUNT(name) +(sizeof(&name) > 0)
int morvagdiDeclaredExports(void) {
    return 0 MORVAGDI_EXPORTS(MORVAGDI_COUNT);
}
