// The game program: reads the command line, then starts the first scene.
int main() { return 0; }
