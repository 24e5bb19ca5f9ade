// Until the window lands: the entry links the layer and does nothing visible.
#include "ComputeRun.h"

int main() { return 0; }
