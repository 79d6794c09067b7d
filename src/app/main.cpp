// The game's entry point; the command line and start-up come with the engine core.
int main() { return 0; }
