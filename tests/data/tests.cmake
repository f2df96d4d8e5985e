# Tests of this folder register themselves with labrik_add_test().
