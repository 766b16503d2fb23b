#pragma once
// Registers the program's page classes with the page registry, in the order
// that decides which class answers a kind when two share one.
class TBaseFunctionList;

void RegisterPageClasses(TBaseFunctionList& list);
