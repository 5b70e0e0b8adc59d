// Test control of the fault-injecting record memory: the tests make the k-th
// allocation fail and count the blocks still live, to prove that start-up
// gives up cleanly and that teardown frees each record once.
#pragma once

// Allocation number k (counting from 1 after this call) and every later
// one fail; 0 lets every allocation succeed.
void FailAllocationsFrom(int k);

// Blocks allocated and not yet freed.
int LiveBlockCount();
