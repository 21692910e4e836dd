/*
 * Gives the property tree a virtual destructor for deletion through the base.
 */
#include "DataServer/QBXProperty.h"

QBXProperty::~QBXProperty() = default;
