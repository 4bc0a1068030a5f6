// A tiny shared object that the library tests load by name.
#ifndef TESTLIB_ANSWER
#define TESTLIB_ANSWER 1
#endif
extern "C" int talvaneTestAnswer()
{
    return TESTLIB_ANSWER;
}
