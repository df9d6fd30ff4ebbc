public static class c%_variable_name% implements java.io.Serializable
{
    private static final long serialVersionUID = 1L;
