#pragma once

#include <QString>

// The value of a configuration id of the current base, as text: "" when the base has no
// row for it, when the value is Null or when reading failed. Never raises. Each id is read
// from the database once and then answered from a cache for the rest of the run; an id
// without a row is cached with "". The cache belongs to the base it was read on: after a
// database switch the ids are read again from the new base.
QString fnLerConfig(float id);

// Forgets every cached value, as at program start.
void sbLimpaCacheConfig();
