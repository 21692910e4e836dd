#include "App/GApplicationBrain.h"

int main()
{
    // The application shell is not built yet: start the core objects and end.
    auto* pBrain = new GApplicationBrain();
    delete pBrain;
    return 0;
}
