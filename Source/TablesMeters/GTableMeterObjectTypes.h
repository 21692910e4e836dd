#pragma once

// The table, the meters and the constant for the object factory.
void RegisterTableMeterObjectTypes();
