#pragma once
// a * b / c through a 64-bit product, rounded to the nearest integer with halves away from
// zero; -1 when c is 0 or the result does not fit in 32 bits. Painters rely on the -1.
int MulDiv(int a, int b, int c);
