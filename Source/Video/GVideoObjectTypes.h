#pragma once

// The movie and the picture for the object factory.
void RegisterVideoObjectTypes();
