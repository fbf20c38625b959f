// 15-bit linear congruential source and the displacement offsets drawn from it.
#ifndef TERRAIN_RANDOM_H
#define TERRAIN_RANDOM_H

void SeedRandom(unsigned seed);
unsigned RandomState(); // so a refused subdivision can put the sequence back
int NextRandom();       // 0..32767
double RandomOffset(double mean, double spread);

#endif
