/*
 * Keeps the virtual destructor here, for deleting rows through DataBase pointers.
 */
#include "data/DataBase.h"

DataBase::~DataBase() = default;
