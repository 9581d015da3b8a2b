// main.cpp -- the program's entry: start-up, then the main loop.
int main() { return 0; }
