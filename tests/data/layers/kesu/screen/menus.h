// The screens may include the runtime.
