// Replaced as the program is built up.
int main() { return 0; }
