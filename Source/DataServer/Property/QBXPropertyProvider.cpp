/*
 * Defines the virtual destructor, so providers can be deleted through this base.
 */
#include "DataServer/Property/QBXPropertyProvider.h"

QBXPropertyProvider::~QBXPropertyProvider() = default;
