// Links one core and nothing else: the stage layers test reads which libraries it needs.
int main()
{
    return 0;
}
