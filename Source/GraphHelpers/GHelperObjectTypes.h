#pragma once

// The graph helpers for the object factory.
void RegisterHelperObjectTypes();
